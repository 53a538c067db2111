#pragma once
// What the shared test mains do once the application object exists: point the program folder at the build's,
// put the program-wide state back before and after every test (plat::resetForTests), and run the tests.
namespace plat::test {

// Call from main after ::testing::InitGoogleTest and the application object; returns RUN_ALL_TESTS().
int runTests();

} // namespace plat::test
