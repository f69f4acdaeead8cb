// The pseudo-registers _AX ... _DS that geninterrupt raises an interrupt
// with.
#include <dos.h>

extern "C" {
struct ksdos_registers ksdos_pseudo_registers;
}
