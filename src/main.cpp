#include "app/entry.h"

int main() { return glowmere::runProgram(); }
