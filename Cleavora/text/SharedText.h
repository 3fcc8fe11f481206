#pragma once

// An immutable text whose bytes are shared by all its copies and live as long as any of them. The
// bytes are a string the text took over, or memory some other owner keeps unchanged, such as a
// read-only mapping of a file. Copying or cutting a text never copies its bytes.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace cleavora {

class SharedText {
public:
    SharedText() = default;
    // Takes over the string.
    SharedText(std::string text)
        : SharedText(std::make_shared<const std::string>(std::move(text))) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}
    // `bytes`, kept alive and unchanged by `owner`.
    SharedText(std::string_view bytes, std::shared_ptr<const void> owner)
        : owner_(std::move(owner)), bytes_(bytes) {}

    [[nodiscard]] std::string_view view() const noexcept { return bytes_; }
    operator std::string_view() const noexcept { return bytes_; }
    [[nodiscard]] const char* data() const noexcept { return bytes_.data(); }
    [[nodiscard]] std::size_t size() const noexcept { return bytes_.size(); }
    [[nodiscard]] bool empty() const noexcept { return bytes_.empty(); }

    // The bytes from `offset` on, sharing this text's storage.
    [[nodiscard]] SharedText substr(std::size_t offset) const {
        return {bytes_.substr(offset), owner_};
    }

private:
    explicit SharedText(std::shared_ptr<const std::string> text) : owner_(text), bytes_(*text) {}

    std::shared_ptr<const void> owner_;
    std::string_view bytes_;
};

} // namespace cleavora
