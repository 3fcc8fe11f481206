// A fixture for the sentence check: a sentence made below report/.
namespace fixture {
const char* why() {
    return "The enzyme list is empty";
}
const char* label() {
    return "All Commercial Enzymes";
}
} // namespace fixture
