# Fails unless every manual page is clean under mandoc's lint at warning level and under man-db's warnings,
# which are groff's, as Debian's lintian also runs it.
#
#   cmake -DMANDOC=<mandoc> -DMAN=<man> -DPAGES=<page>;... -P check_man_pages.cmake
cmake_minimum_required(VERSION 3.25)

# mandoc's and man's reports are read, so they must not come in the caller's language.
set(ENV{LC_ALL} C)

set(pages ${PAGES})
foreach(page IN LISTS pages)
  execute_process(COMMAND ${MANDOC} -T lint -W warning ${page}
    OUTPUT_VARIABLE mandoc_report ERROR_VARIABLE mandoc_report RESULT_VARIABLE mandoc_status)
  # man formats for an 80-column UTF-8 terminal, whatever the caller's, and says each warning on stderr.
  # Its seccomp sandbox refuses what libfaketime's clock needs, which a build with a shifted clock uses;
  # MAN_DISABLE_SECCOMP is man-db's own switch for that, and groff's warnings are the same without it.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 --unset=LANGUAGE MANWIDTH=80 MAN_DISABLE_SECCOMP=1
      ${MAN} --warnings -E UTF-8 -l ${page}
    OUTPUT_QUIET ERROR_VARIABLE man_report RESULT_VARIABLE man_status)
  if(mandoc_report OR NOT mandoc_status EQUAL 0 OR man_report OR NOT man_status EQUAL 0)
    message(FATAL_ERROR "${page} is not clean:\n"
      "mandoc (exit status ${mandoc_status}):\n${mandoc_report}\n"
      "man --warnings (exit status ${man_status}):\n${man_report}")
  endif()
  message(STATUS "${page}: clean under mandoc and man")
endforeach()
