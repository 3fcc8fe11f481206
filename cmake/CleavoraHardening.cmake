# The hardening Debian's dpkg-buildflags gives its own packages, for every build whether or not
# dpkg-dev is installed: stack protector, format-string checks, position-independent executables,
# read-only relocations bound at start, and checked string and memory functions.
#
# _FORTIFY_SOURCE works only in optimised code (glibc warns without optimisation) and hides
# overflows from AddressSanitizer, so the Debug configuration, which the sanitizer builds use, and
# any build that sanitizes leave it out. Any definition from the compiler or the flags is replaced.

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(LINKER:-z,relro LINKER:-z,now)

if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>"
                        "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
endif()
