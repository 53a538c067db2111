#pragma once
// ZV as its main assembles it: every window library registers its windows, with the services that bind them to
// ZV's page writer and session. main() runs this before Main(); the tests of ZV as a whole program run the same.
namespace zv {

void registerProgramWindows();

} // namespace zv
