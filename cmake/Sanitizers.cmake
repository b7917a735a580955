# AddressSanitizer with LeakSanitizer, and UndefinedBehaviorSanitizer, for every target that links
# memento_sanitizers. The first fault found ends the program, so no report can pass unnoticed.

option(MEMENTO_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(memento_sanitizers INTERFACE)

if(MEMENTO_SANITIZE)
  set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fsanitize=address,undefined" MEMENTO_SANITIZERS_LINK)
  if(NOT MEMENTO_SANITIZERS_LINK)
    message(FATAL_ERROR "MEMENTO_SANITIZE is on, but ${CMAKE_CXX_COMPILER} cannot link the sanitizers")
  endif()
  if(MEMENTO_STATIC_RUNTIME)
    message(FATAL_ERROR "The sanitizers need a dynamically linked build: set MEMENTO_STATIC_RUNTIME=OFF")
  endif()
  target_compile_options(memento_sanitizers INTERFACE ${sanitizer_flags})
  target_link_options(memento_sanitizers INTERFACE ${sanitizer_flags})
endif()
