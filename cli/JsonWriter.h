#pragma once

// JSON written as it is produced, laid out as nlohmann::json's dump(2) lays out a whole document:
// two spaces a level, "key": value, empty containers as [] and {}. Texts are escaped by
// nlohmann::json, ill-formed UTF-8 replaced by U+FFFD. No document is built: a list of any length
// takes the memory of its longest text, and running out of memory can only happen where an
// exception may pass (a document's destructor allocates, and would end the program instead).

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora::cli {

class JsonWriter {
public:
    // Receives the output piece by piece; returns false once it cannot take more.
    using Output = std::function<bool(std::string_view)>;

    explicit JsonWriter(Output output) : output_(std::move(output)) {}

    void beginArray() { begin('['); }
    void endArray() { end(']'); }
    void beginObject() { begin('{'); }
    void endObject() { end('}'); }
    // The key of the next member of the open object.
    void key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(bool flag) { scalar(flag ? "true" : "false"); }
    template <std::integral Number>
    requires(!std::same_as<Number, bool>) void value(Number number) {
        scalar(std::to_string(number));
    }
    // The member `name` with `content`.
    template <typename Content> void member(std::string_view name, const Content& content) {
        key(name);
        value(content);
    }

    // Whether everything so far reached the output.
    [[nodiscard]] bool good() const noexcept { return good_; }

private:
    void write(std::string_view text);
    // Starts a value: a new line and the indentation inside an array, nothing after a key.
    void startValue();
    void scalar(std::string_view text) {
        startValue();
        write(text);
    }
    void begin(char bracket);
    void end(char bracket);
    void newLine();

    Output output_;
    // For each open container, how many members or elements it has so far.
    std::vector<std::size_t> counts_;
    bool afterKey_ = false;
    bool good_ = true;
};

// The text as a JSON string, quoted and escaped.
[[nodiscard]] std::string jsonString(std::string_view text);

} // namespace cleavora::cli
