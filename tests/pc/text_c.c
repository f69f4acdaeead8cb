/* The run time's text header as a C program sees it. */
#include <cp437.h>

#include <stdio.h>
#include <string.h>

int main(void)
{
    char out[16];
    size_t length = utf8_to_cp437(out, sizeof out, "caf\xC3\xA9 \xE2\x82\xAC", '?');
    if (length != 6 || strcmp(out, "caf\x82 ?") != 0) {
        fprintf(stderr, "failed: utf8_to_cp437 gave %zu bytes \"%s\"\n", length, out);
        return 1;
    }
    return 0;
}
