// SPDX-License-Identifier: MIT
#include "app/startup.h"

// All start-up, including --version and the exit code, is in RunProgram.
int main(int argc, char** argv) { return zenovar::RunProgram(argc, argv); }
