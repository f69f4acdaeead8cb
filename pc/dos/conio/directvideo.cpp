// Whether output went straight to video memory (1) or through the BIOS (0):
// both ways write the same cells here.
#include "conio/text_window.h"

#include <conio.h>

extern "C" {
int directvideo = 1;
}
