// The JSON writer lays out what it writes exactly as nlohmann::json's dump(2) lays out the same
// document, so that writing a list entry by entry changes no byte of it.

#include "JsonWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace {

using cleavora::cli::JsonWriter;
using Json = nlohmann::ordered_json;

// Replays a parsed document into the writer one call per value, recursing so that each array or
// object gets its own begin/end pair around its contents. Object members come in ordered_json's
// insertion order, which is also the order dump prints them. Unsigned numbers are tested before
// the final branch, so 255 reaches the uint64_t overload, while anything left, here the negative
// integers such as -3, goes through int64_t.
void writeDocument(JsonWriter& writer, const Json& document) {
    if (document.is_array()) {
        writer.beginArray();
        for (const Json& element : document)
            writeDocument(writer, element);
        writer.endArray();
    } else if (document.is_object()) {
        writer.beginObject();
        for (const auto& [name, member] : document.items()) {
            writer.key(name);
            writeDocument(writer, member);
        }
        writer.endObject();
    } else if (document.is_string()) {
        writer.value(document.get_ref<const std::string&>());
    } else if (document.is_boolean()) {
        writer.value(document.get<bool>());
    } else if (document.is_number_unsigned()) {
        writer.value(document.get<std::uint64_t>());
    } else {
        writer.value(document.get<std::int64_t>());
    }
}

TEST(JsonWriter, WritesWhatTheLibraryDumpsForTheSameDocument) {
    const Json documents[] = {
        Json::array(),
        Json::object(),
        Json::array({Json::array(), Json::object(), Json::array({Json::array()})}),
        Json{{"acronym", "EcoRI"}, {"sequences", Json::array()}, {"cut", -3}, {"known", true}},
        Json::array({Json{{"site", "GAATTC"}, {"codes", Json::array({0, 255, 18})}},
                     Json{{"nested", Json{{"deeper", Json{{"empty", Json::object()}}}}}}}),
        Json::array({"quote \" backslash \\ tab \t line\nfeed \x01\x1F\x7F",
                     "Caf\u00E9 \u2014 \u00DF", std::string("ill-formed \xC3\x28 and \xFF end")}),
        Json{{"n\u00E4me \"quoted\"", false}, {"", 0}},
    };
    for (const Json& document : documents) {
        std::string written;
        // The sink appends every piece to `written` and always returns true, so the writer never
        // sees a failing output in this test.
        JsonWriter writer([&written](std::string_view text) {
            written += text;
            return true;
        });
        writeDocument(writer, document);
        EXPECT_TRUE(writer.good());
        // dump with indent 2, ensure_ascii off and error_handler_t::replace keeps non-ASCII text
        // as UTF-8 and turns ill-formed bytes such as \xC3\x28 into U+FFFD instead of throwing;
        // the writer's output must equal that byte for byte.
        EXPECT_EQ(written, document.dump(2, ' ', false, Json::error_handler_t::replace));
    }
}

TEST(JsonWriter, StopsWritingOnceTheOutputFails) {
    int calls = 0;
    // The sink succeeds on its first two calls and fails on the third; exactly three calls means
    // that after the first failure nothing more is sent, not the remaining elements and not the
    // closing bracket.
    JsonWriter writer([&calls](std::string_view) { return ++calls < 3; });
    writer.beginArray();
    for (int element = 0; element < 10; ++element)
        writer.value(element);
    writer.endArray();
    EXPECT_FALSE(writer.good());
    EXPECT_EQ(calls, 3);
}

} // namespace
