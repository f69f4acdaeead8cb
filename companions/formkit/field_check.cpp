// Checking a field when it is left: a required text must not be blank, a
// number must be a whole number within its range, a date must exist.
#include "field.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

const char *const month_names[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char *const weekday_names[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

namespace {

constexpr int first_year = 1900;
constexpr int last_year = 2099;

bool is_leap_year(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int month, int year)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

// Read a run of min to max digits at *p as a number and step past it.
bool read_digits(const char *&p, int min, int max, int *value)
{
    int count = 0;
    *value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)) && count < max) {
        *value = *value * 10 + (*p++ - '0');
        count++;
    }
    return count >= min;
}

bool is_blank(const char *text)
{
    for (; *text; text++)
        if (*text != ' ')
            return false;
    return true;
}

bool check_text(const Field &field, char *message, size_t size)
{
    if (!field.required || !is_blank(field.text))
        return true;
    std::snprintf(message, size, "%s: this field may not be left empty.", field.label);
    return false;
}

bool check_number(const Field &field, char *message, size_t size)
{
    // The field takes digits only, so the text is empty or a number that fits
    // an int (the field is narrower than ten digits).
    if (field.length > 0) {
        long value = std::strtol(field.text, nullptr, 10);
        if (value >= field.low && value <= field.high)
            return true;
        std::snprintf(message, size, "%s: %ld is out of range; type a whole number from %d to %d.", field.label,
                      value, field.low, field.high);
        return false;
    }
    std::snprintf(message, size, "%s: type a whole number from %d to %d.", field.label, field.low, field.high);
    return false;
}

bool check_date(const Field &field, char *message, size_t size)
{
    Date d;
    if (!date_read(field.text, &d)) {
        std::snprintf(message, size, "%s: type the date as DD/MM/YYYY, for example 25/12/1991.", field.label);
        return false;
    }
    if (d.year < first_year || d.year > last_year) {
        std::snprintf(message, size, "%s: the year must lie between %d and %d.", field.label, first_year,
                      last_year);
        return false;
    }
    if (d.month < 1 || d.month > 12) {
        std::snprintf(message, size, "%s: there is no month %d; months run from 1 to 12.", field.label, d.month);
        return false;
    }
    int days = days_in_month(d.month, d.year);
    if (d.day < 1 || d.day > days) {
        std::snprintf(message, size, "%s: there is no %d %s %d; that month has %d days.", field.label, d.day,
                      month_names[d.month - 1], d.year, days);
        return false;
    }
    return true;
}

} // namespace

bool date_read(const char *text, Date *date)
{
    const char *p = text;
    return read_digits(p, 1, 2, &date->day) && *p++ == '/' && read_digits(p, 1, 2, &date->month) &&
           *p++ == '/' && read_digits(p, 4, 4, &date->year) && *p == '\0';
}

// Sakamoto's method: January and February count as months 13 and 14 of the
// year before, which the table's offsets and the "year - 1" fold in.
int date_weekday(const Date &date)
{
    static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int y = date.month < 3 ? date.year - 1 : date.year;
    return (y + y / 4 - y / 100 + y / 400 + offsets[date.month - 1] + date.day) % 7;
}

bool field_check(const Field &field, char *message, size_t size)
{
    switch (field.kind) {
    case FieldKind::text:
        return check_text(field, message, size);
    case FieldKind::number:
        return check_number(field, message, size);
    case FieldKind::date:
        return check_date(field, message, size);
    }
    return true;
}
