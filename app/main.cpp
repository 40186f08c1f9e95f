#include <string>
#include <vector>

#include "ProgramEntry.h"

int main(int argc, char** argv) { return programEntry(std::vector<std::string>(argv, argv + argc)); }
