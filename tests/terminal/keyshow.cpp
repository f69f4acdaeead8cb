// The program the terminal regression tests run: a framed window that lists
// every input code ks_key returns, and a few keys that end the program in the
// ways a program can end.
//
//   q  return from main          x  exit(3)           !  abort()
//   h  hardware cursor off       v  hardware cursor on
//   s  run a shell command that waits for a line, then come back
//   p  write a line to standard output
#define KS_DEFINE_GLOBALS
#include "kslib.h"

#include <conio.h>
#include <process.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

// Where the hardware cursor waits, below both windows.
enum { CURSOR_ROW = 22, CURSOR_COL = 10 };

static WINDOW *log_window(void)
{
    WINDOW *wn = wn_make(2, 5, 14, 60);
    wn_wnclr(wn, mk_att(1, 14));
    wn_bclr(wn, mk_att(1, 15));
    wn_clear(wn);
    wn_mkbdr(wn, &bdr_dln);
    wn_dsply(wn);
    return wn;
}

// A line in reverse video: black on light grey, the monochrome screen's
// reverse attribute.
static void status_window(void)
{
    WINDOW *wn = wn_make(17, 5, 3, 60);
    wn_wnclr(wn, mk_att(7, 0));
    wn_bclr(wn, mk_att(7, 0));
    wn_clear(wn);
    wn_mkbdr(wn, &bdr_ln);
    wn_dsply(wn);
    wn_csr(wn, 0, 0);
    wn_printf(wn, "status line");
}

// A button code: where the pointer is, then wait until every button is up.
static void show_button(WINDOW *wn, int n, int code)
{
    wn_printf(wn, "\n#%d button %d at %d,%d", n, code, m_gvpos() / 8, m_ghpos() / 8);
    while (m_btnpos() != 0)
        kbhit();
    wn_printf(wn, "\n#%d released", n);
}

static void run_child(WINDOW *wn, int n)
{
    int status = spawnl(P_WAIT, "/bin/sh", "sh", "-c", "echo child runs; read line", NULL);
    wn_printf(wn, "\n#%d back from child, status %d", n, status);
}

int main(void)
{
    ks_init();
    WINDOW *wn = log_window();
    status_window();
    wn_csr(wn, 0, 0);
    wn_printf(wn, "keyshow pid %d", (int)getpid());
    wn_printf(wn, "\nready");
    gotorc(CURSOR_ROW, CURSOR_COL, 0);

    for (int n = 1;; n++) {
        int code = ks_key();
        if (code > 300) {
            show_button(wn, n, code);
            continue;
        }
        wn_printf(wn, "\n#%d key %d", n, code);
        switch (code) {
        case 'q':
            return 0;
        case 'x':
            exit(3);
        case '!':
            abort();
        case 'h':
            cur_off();
            break;
        case 'v':
            cur_on();
            break;
        case 's':
            run_child(wn, n);
            break;
        case 'p':
            printf("written to standard output %d\n", n);
            break;
        default:
            break;
        }
    }
}
