// The framework tests' data folder and singleton fixture, built into this
// test program as well, so that the gameplay's tests stand on the same ground.
#include "tests/framework/framework_test_env.cpp"
