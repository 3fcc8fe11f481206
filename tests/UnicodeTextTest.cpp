#include "UnicodeText.h"

#include <gtest/gtest.h>

namespace cleavora {
namespace {

TEST(UnicodeText, AsciiTextIsRecognised) { EXPECT_TRUE(isAscii("GAATTC")); }

} // namespace
} // namespace cleavora
