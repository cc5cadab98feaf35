// entry_values.cpp - the field's characters and the numbers read from them.
#include "cdu/entry_values.h"

#include <string.h>

#include "cdu/truncate.h"

void EntryFieldText(int length, char (&text)[ENTRY_MAX_LENGTH + 1])
{
    if (length < 0) length = 0;
    if (length > ENTRY_MAX_LENGTH) length = ENTRY_MAX_LENGTH;
    memcpy(text, EntryBuffer, (size_t)length);
    text[length] = '\0';
}

void EntryFieldPadded(int length, char (&text)[ENTRY_MAX_LENGTH + 1])
{
    EntryFieldText(length, text);
    size_t shown = strlen(text);
    memset(text + shown, ' ', ENTRY_MAX_LENGTH - shown);
    text[ENTRY_MAX_LENGTH] = '\0';
}

int32_t ParseWholeNumber(const char *text)
{
    while (*text == ' ') text++;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') text++;
    double value = 0;
    for (; *text >= '0' && *text <= '9'; text++) {
        if (value < 1e12) value = value * 10 + (*text - '0');  // past the int32 range: saturated
    }
    return TruncateToInt32(negative ? -value : value);
}

const char *ParseDecimal(const char *text, double *value)
{
    *value = 0;
    while (*text == ' ') text++;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') text++;
    // All digits into one whole number, divided once by the power of ten of the decimals: for
    // the lengths typed here both are exact, so the quotient is the correctly rounded value
    // ("136.95" reads as the same double the printf-style formats print from).
    double digitsValue = 0, divisor = 1;
    int digits = 0;
    for (; *text >= '0' && *text <= '9'; text++, digits++) digitsValue = digitsValue * 10 + (*text - '0');
    if (*text == '.') {
        for (text++; *text >= '0' && *text <= '9'; text++, digits++) {
            digitsValue = digitsValue * 10 + (*text - '0');
            divisor *= 10;
        }
    }
    if (digits == 0) return nullptr;
    double number = digitsValue / divisor;
    *value = negative && number != 0 ? -number : number;
    return text;
}

double DecimalValue(const char *text)
{
    double value;
    ParseDecimal(text, &value);
    return value;
}

int32_t EntryFieldWholeNumber(int length)
{
    char text[ENTRY_MAX_LENGTH + 1];
    EntryFieldText(length, text);
    return ParseWholeNumber(text);
}

double EntryFieldDecimal(int length)
{
    char text[ENTRY_MAX_LENGTH + 1];
    EntryFieldText(length, text);
    return DecimalValue(text);
}
