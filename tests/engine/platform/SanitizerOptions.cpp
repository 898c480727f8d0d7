// Under AddressSanitizer: the system's GL drivers keep allocations to the end of the process,
// in modules they unload before the leak check, so no suppression can name them. This program
// opens real windows, so it checks memory errors only; every other test program checks leaks.

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
#endif
