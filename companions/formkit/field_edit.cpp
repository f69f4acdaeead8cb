// Editing a field's text: typing in insert or overwrite mode, deleting, and
// moving the edit cursor between the field's ends.
#include "field.h"

#include <cstring>

namespace {

// ks_key's codes for the keys that edit: characters are positive, extended
// keys are their scan codes negated.
enum : int16_t {
    KEY_BACKSPACE = 8,
    KEY_HOME = -71,
    KEY_LEFT = -75,
    KEY_RIGHT = -77,
    KEY_END = -79,
    KEY_DEL = -83,
};

// Close the gap at the cursor: the characters after it move one to the left.
void remove_at(Field &field, int16_t at)
{
    std::memmove(field.text + at, field.text + at + 1, static_cast<size_t>(field.length - at));
    field.length--;
}

// Typing: insert mode opens a gap at the cursor, so a full field takes
// nothing more; overwrite mode replaces the character under the cursor, and
// at the end of the text it adds one, as far as the field's width allows.
void type_character(Field &field, char ch, bool insert)
{
    bool at_end = field.pos == field.length;
    if ((insert || at_end) && field.length == field.width)
        return;
    if (insert || at_end) {
        std::memmove(field.text + field.pos + 1, field.text + field.pos,
                     static_cast<size_t>(field.length - field.pos + 1));
        field.length++;
    }
    field.text[field.pos++] = ch;
}

} // namespace

bool field_takes(const Field &field, int16_t ch)
{
    bool digit = ch >= '0' && ch <= '9';
    switch (field.kind) {
    case FieldKind::number:
        return digit;
    case FieldKind::date:
        return digit || ch == '/';
    case FieldKind::text:
        // Code page 437's letters with accents lie above 127; 127 itself is
        // no printable character.
        return ch >= ' ' && ch <= 255 && ch != 127;
    }
    return false;
}

bool field_edit(Field &field, int16_t code, bool insert)
{
    switch (code) {
    case KEY_BACKSPACE:
        if (field.pos > 0)
            remove_at(field, --field.pos);
        return true;
    case KEY_DEL:
        if (field.pos < field.length)
            remove_at(field, field.pos);
        return true;
    case KEY_HOME:
        field.pos = 0;
        return true;
    case KEY_END:
        field.pos = field.length;
        return true;
    case KEY_LEFT:
        if (field.pos > 0)
            field.pos--;
        return true;
    case KEY_RIGHT:
        if (field.pos < field.length)
            field.pos++;
        return true;
    default:
        break;
    }
    if (code < 1 || code > 255 || !field_takes(field, code))
        return false;
    type_character(field, static_cast<char>(code), insert);
    return true;
}
