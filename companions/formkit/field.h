// formkit's fields: what a field holds, how its text is edited and how its
// value is checked. Nothing here draws or reads input; formkit.cpp does that.
#pragma once

#include <cstddef>
#include <cstdint>

// What a field takes, and so how it is checked when it is left.
enum class FieldKind { text, number, date };

// One labelled field of the form. Positions are interior positions of the
// form's window, counted from the first cell inside its frame, as wn_csr
// counts them.
struct Field {
    const char *label;   // shown left of the field, and named in messages
    const char *hint;    // shown right of the field: the range, the format
    FieldKind kind;
    int16_t row;         // interior row of the label and the field
    int16_t width;       // characters the field holds
    bool required = false; // an empty text field is refused
    int16_t low = 0;     // the range of a number field
    int16_t high = 0;

    char text[32] = {};  // what has been typed, NUL-terminated
    int16_t length = 0;  // characters in text, 0 to width
    int16_t pos = 0;     // the edit cursor, 0 to length: the cell it stands on
};

// ---- Editing ---------------------------------------------------------------------

// Whether the field takes character code ch (1 to 255) as typed: digits for a
// number, digits and '/' for a date, any printable character for text.
bool field_takes(const Field &field, int16_t ch);

// Apply one input code of ks_key to the field: a character it takes is put in
// at the cursor (pushing the rest right in insert mode, replacing the character
// under the cursor otherwise); Backspace, Del, Home, End, Left and Right edit
// and move as their names say. Returns false for any other code, a character
// the field does not take among them; the form decides what those mean.
bool field_edit(Field &field, int16_t code, bool insert);

// ---- Checking --------------------------------------------------------------------

// A calendar date.
struct Date {
    int day, month, year;
};

// Read "D/M/YYYY" (one or two digits for day and month, four for the year)
// into *date without judging it; false when the text has another form.
bool date_read(const char *text, Date *date);

// The day of the week of a date of the Gregorian calendar, 0 for Sunday.
int date_weekday(const Date &date);

extern const char *const month_names[12];
extern const char *const weekday_names[7];

// Check the field's value. Returns true when it is good; otherwise writes a
// message for the user, naming the field, into message and returns false.
bool field_check(const Field &field, char *message, size_t size);
