/*
 * Prints the program's name and version, then exits with status 0.
 */
#include <cstdio>

#include "code/AppInfo.h"

int main() {
    std::printf("tractor-race %s\n", tractor::appVersion());
    return 0;
}
