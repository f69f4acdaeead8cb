#include "keys.h"

#include <array>
#include <cctype>

namespace pc {

namespace {

struct NamedKey {
    std::string_view name;
    uint16_t key;
};

constexpr std::array named_keys{
    NamedKey{"Enter", key_code(0x1C, 0x0D)},  NamedKey{"Esc", key_code(0x01, 0x1B)},
    NamedKey{"Space", key_code(0x39, 0x20)},  NamedKey{"Tab", key_code(0x0F, 0x09)},
    // Shift-Tab: the Tab key's scan code and no character, an extended key.
    NamedKey{"Shift-Tab", key_code(0x0F, 0)},
    NamedKey{"Backspace", key_code(0x0E, 0x08)},
    NamedKey{"Up", key_code(0x48, 0)},        NamedKey{"Down", key_code(0x50, 0)},
    NamedKey{"Left", key_code(0x4B, 0)},      NamedKey{"Right", key_code(0x4D, 0)},
    NamedKey{"Home", key_code(0x47, 0)},      NamedKey{"End", key_code(0x4F, 0)},
    NamedKey{"PgUp", key_code(0x49, 0)},      NamedKey{"PgDn", key_code(0x51, 0)},
    NamedKey{"Ins", key_code(0x52, 0)},       NamedKey{"Del", key_code(0x53, 0)},
    NamedKey{"F1", key_code(0x3B, 0)},        NamedKey{"F2", key_code(0x3C, 0)},
    NamedKey{"F3", key_code(0x3D, 0)},        NamedKey{"F4", key_code(0x3E, 0)},
    NamedKey{"F5", key_code(0x3F, 0)},        NamedKey{"F6", key_code(0x40, 0)},
    NamedKey{"F7", key_code(0x41, 0)},        NamedKey{"F8", key_code(0x42, 0)},
    NamedKey{"F9", key_code(0x43, 0)},        NamedKey{"F10", key_code(0x44, 0)},
    NamedKey{"F11", key_code(0x85, 0)},       NamedKey{"F12", key_code(0x86, 0)},
};

// Scan codes of the printable characters 32 to 126 on a US keyboard; a
// shifted character shares the scan code of its key.
constexpr std::array<uint8_t, 95> printable_scan_codes{
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, // blank ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35, // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, // 0 to 7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35, // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, // @ A B C D E F G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, // H to O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, // P to W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C, // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, // ` a b c d e f g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, // h to o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, // p to w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,       // x y z { | } ~
};

} // namespace

std::optional<uint16_t> key_for_character(char c)
{
    auto code = static_cast<unsigned char>(c);
    if (code < 32 || code > 126)
        return std::nullopt;
    return key_code(printable_scan_codes[code - 32], code);
}

std::optional<uint16_t> key_for_name(std::string_view name)
{
    for (const NamedKey &k : named_keys)
        if (k.name == name)
            return k.key;
    return std::nullopt;
}

std::optional<uint16_t> key_for_alt_letter(char letter)
{
    if (!std::isalpha(static_cast<unsigned char>(letter)))
        return std::nullopt;
    return static_cast<uint16_t>(*key_for_character(letter) & 0xFF00);
}

// Ctrl with a letter gives the letter's control character, 01h for A to
// 1Ah for Z, with the letter's scan code.
std::optional<uint16_t> key_for_ctrl_letter(char letter)
{
    auto upper = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
    if (upper < 'A' || upper > 'Z')
        return std::nullopt;
    auto control = static_cast<uint8_t>(upper - 'A' + 1);
    return static_cast<uint16_t>((*key_for_character(upper) & 0xFF00) | control);
}

} // namespace pc
