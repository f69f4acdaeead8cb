#include "../ks_private.h"

KS_MODULE("wn_check.cpp");

// 1 when *wn is a window of the list, 0 when it is not. A null *wn is first
// replaced by the newest window, so the caller goes on with that one.
int16_t wn_check(WINDOW **wn)
{
    if (*wn == NULL) {
        *wn = listtail;
    } else {
        WINDOW *found = listhead;
        while (found && found != *wn)
            found = found->next;
        if (!found)
            return 0;
    }
    return *wn != NULL;
}
