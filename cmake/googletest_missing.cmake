# The test that stands for the suite when GoogleTest was not found at configure time: it fails
# and says why, so that the test command cannot pass without running the tests.
message(FATAL_ERROR "The tests need GoogleTest, which was not found when the build was configured. "
                    "Install it (Debian: libgtest-dev) and configure the build again.")
