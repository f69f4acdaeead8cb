// The main of test programs whose tests start a machine from this process's
// environment: the machine's settings the shell left there are taken out
// first, so that KS_PC_SCREEN=x ctest runs them as it runs the rest.
#include "run.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    kstest::clear_machine_settings();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
