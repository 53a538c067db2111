#pragma once
// MR as its main assembles it: every window library registers its windows. main() runs this before Main(); the
// tests of MR as a whole program run the same.
namespace mr {

void registerProgramWindows();

} // namespace mr
