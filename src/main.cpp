/*
 * Hands the command line to the application and returns its result as the exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) {
    return snowbridge::app::Main(argc, argv);
}
