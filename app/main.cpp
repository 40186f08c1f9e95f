// The program's entry: the arguments handed to programEntry.
#include <string>
#include <vector>

#include "ProgramEntry.h"

int main(int argc, char** argv) { return programEntry(std::vector<std::string>(argv, argv + argc)); }
