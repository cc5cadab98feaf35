// key_codes.cpp - the characters the keys type.
#include "cdu/key_codes.h"

// Both routines take offsets from a run's first key, so KeyCode order matters: KEY_A gives 15 - 4
// = 11, 'A'.
char KeyCharacter(int code)
{
    static const char characters[] = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return code >= KEY_PLUSMINUS && code <= KEY_Z ? characters[code - KEY_PLUSMINUS] : '\0';
}

int KeyDigit(int code)
{
    return code >= KEY_0 && code <= KEY_9 ? code - KEY_0 : -1;
}
