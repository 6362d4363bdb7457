// bitwright-drive FILE.scn [FILE.scn ...]: runs scenario files on the
// headless main dialog.
#include <iostream>
#include <string>
#include <vector>

#include "Drive.h"

int main(int argc, char** argv) {
    const std::vector<std::string> files(argv + 1, argv + argc);
    return drive::RunScenarioFiles(files, std::cout);
}
