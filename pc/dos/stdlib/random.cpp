// random(num): a random number below num, drawn with rand().
#include <stdlib.h>

// The high bits of rand() are its best: scale rather than take a remainder,
// as the PC's compilers did.
extern "C" int ksdos_random(int num)
{
    if (num <= 0)
        return 0;
    return static_cast<int>(static_cast<long long>(rand()) * num / (static_cast<long long>(RAND_MAX) + 1));
}
