/*
 * Hands control to runGame and returns its result as the exit status.
 */
#include "app/EntryPoint.h"

int main() { return quorvel::app::runGame(); }
