/*
 * Hands the arguments to shell::ProgramMain and returns its exit code.
 */
#include "ProgramStart.h"

int main(int argc, char* argv[])
{
    return shell::ProgramMain(argc, argv);
}
