/* The public header as a C program's main module sees it: it defines the
 * globals with their starting values and calls the library. */
#define KS_DEFINE_GLOBALS
#include "kslib.h"

#include <stdio.h>

static int failures;

static void expect(int condition, const char *what)
{
    if (!condition) {
        fprintf(stderr, "failed: %s\n", what);
        failures++;
    }
}

int main(void)
{
    expect(_v_start == 0xB800, "_v_start starts at B800h");
    expect(FP_SEG(vid_ptr) == 0xB800 && FP_OFF(vid_ptr) == 0, "vid_ptr points at B800:0000");
    expect(NUM_ROWS == 25 && NUM_COLS == 80, "screen size");
    expect(CUR_FORE == 7 && CUR_BACK == 0 && CUR_ATT == 7 && G_ROWS == 0 && G_COLS == 0, "cursor colours");
    expect(listhead == NULL && listtail == NULL, "no windows yet");
    expect(bdr_dln.top_left == 0xC9 && bdr_220ln.top_right == 0xCB, "border sets");
    expect(mouse_exist == 0 && esc_yes == 0 && insert_mode == 0 && in_sub_menu == 0, "flags start at 0");
    expect(sound_on == 1 && auto_exit == 1, "flags start at 1");
    expect(mk_att(1, 14) == 0x1E, "mk_att");

    WINDOW *wn = wn_make(2, 2, 5, 20);
    wn_dsply(wn);
    wn_printf(wn, "%s %d", "C", 89);
    expect(peek(0xB800, 2 * (3 * 80 + 4)) == 0x0F43, "text reaches the screen");
    return failures == 0 ? 0 : 1;
}
