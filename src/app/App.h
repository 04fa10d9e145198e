#pragma once
namespace snowbridge::app {
// The executable's entry point: parses the command line and runs the chosen mode.
int Main(int argc, char** argv);
}  // namespace snowbridge::app
