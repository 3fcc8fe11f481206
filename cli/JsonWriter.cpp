/*
 * Implements the streaming JsonWriter. Every piece of text passes through write, which stops
 * calling the output once it has refused text. counts_ holds one element count per open container,
 * and afterKey_ records that a key has just been written, so startValue knows whether to put a
 * comma and an indented new line first.
 */
#include "JsonWriter.h"

#include <nlohmann/json.hpp>

namespace cleavora::cli {

std::string jsonString(std::string_view text) {
    // A string value holds no container, so destroying it allocates nothing.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonWriter::write(std::string_view text) {
    if (good_)
        good_ = output_(text);
}

void JsonWriter::newLine() {
    write("\n");
    write(std::string(2 * counts_.size(), ' '));
}

void JsonWriter::startValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (counts_.empty())
        return;
    write(counts_.back()++ == 0 ? "" : ",");
    newLine();
}

void JsonWriter::key(std::string_view name) {
    write(counts_.back()++ == 0 ? "" : ",");
    newLine();
    write(jsonString(name));
    write(": ");
    afterKey_ = true;
}

void JsonWriter::value(std::string_view text) {
    startValue();
    write(jsonString(text));
}

void JsonWriter::begin(char bracket) {
    startValue();
    write(std::string_view(&bracket, 1));
    counts_.push_back(0);
}

void JsonWriter::end(char bracket) {
    // An empty container closes right after its opening bracket, giving [] or {}. A filled one
    // closes on its own line at the outer indentation.
    const bool empty = counts_.back() == 0;
    counts_.pop_back();
    if (!empty)
        newLine();
    write(std::string_view(&bracket, 1));
}

} // namespace cleavora::cli
