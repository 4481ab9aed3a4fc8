// Sanitizer builds: the window's libraries (SDL, the X client libraries, the OpenGL driver,
// D-Bus) keep allocations for the life of the process. Leaks there are not the project's.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libSDL2\n"
         "leak:libdbus-1\n"
         "leak:libX11\n"
         "leak:libxcb\n"
         "leak:libGLX\n"
         "leak:libGL.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libEGL\n"
         "leak:swrast_dri\n";
}
