# AddressSanitizer with LeakSanitizer, and UndefinedBehaviorSanitizer, or else ThreadSanitizer, for every
# target that links memento_sanitizers. The first fault found ends the program, or, for a data race, fails
# its exit status, so no report can pass unnoticed.

option(MEMENTO_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer" OFF)
option(MEMENTO_SANITIZE_THREADS "Build with ThreadSanitizer (not with MEMENTO_SANITIZE)" OFF)

add_library(memento_sanitizers INTERFACE)

set(sanitizer_flags "")
if(MEMENTO_SANITIZE AND MEMENTO_SANITIZE_THREADS)
  message(FATAL_ERROR "ThreadSanitizer cannot go with AddressSanitizer: set one of MEMENTO_SANITIZE and MEMENTO_SANITIZE_THREADS")
elseif(MEMENTO_SANITIZE)
  set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
elseif(MEMENTO_SANITIZE_THREADS)
  set(sanitizer_flags -fsanitize=thread -fno-omit-frame-pointer)
endif()
if(sanitizer_flags)
  list(GET sanitizer_flags 0 sanitizers)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "${sanitizers}" MEMENTO_SANITIZERS_LINK)
  if(NOT MEMENTO_SANITIZERS_LINK)
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} cannot link the sanitizers (${sanitizers})")
  endif()
  if(MEMENTO_STATIC_RUNTIME)
    message(FATAL_ERROR "The sanitizers need a dynamically linked build: set MEMENTO_STATIC_RUNTIME=OFF")
  endif()
  target_compile_options(memento_sanitizers INTERFACE ${sanitizer_flags})
  target_link_options(memento_sanitizers INTERFACE ${sanitizer_flags})
endif()
