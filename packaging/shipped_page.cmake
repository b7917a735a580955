# Writes a Markdown page as a package ships it. A relative link that leads to a file the package holds is
# made to lead to that file as installed (LICENSE becomes the .deb's copyright, a compressed page gains its
# .gz); a link to a file it does not hold (a source file, CONTRIBUTING.md) becomes its plain text, so that no
# link in an installed page leads nowhere. Fenced code blocks are copied as they stand.
#
#   cmake -DINPUT=<page> -DOUTPUT=<file> -DPAGE=<page's path in the sources>
#         -DSHIPPED=<path in the sources>=<path as installed>,... -P shipped_page.cmake
#
# Paths in the sources are relative to their top, installed paths to the package's documents folder; the
# page itself is among SHIPPED.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" shipped "${SHIPPED}")
foreach(pair IN LISTS shipped)
  string(REGEX REPLACE "=.*" "" source "${pair}")
  string(REGEX REPLACE "^[^=]*=" "" installed "${pair}")
  set("installed_${source}" "${installed}")
endforeach()
if(NOT DEFINED "installed_${PAGE}")
  message(FATAL_ERROR "${PAGE} is not among the shipped files: ${SHIPPED}")
endif()
# Both trees under one made-up root, so that file(RELATIVE_PATH) can relate them.
get_filename_component(page_dir "/sources/${PAGE}" DIRECTORY)
get_filename_component(installed_page_dir "/installed/${installed_${PAGE}}" DIRECTORY)

# rewrite(<text> <out-var>): <text>, outside code blocks, with its links rewritten.
function(rewrite text out_var)
  set(result "")
  set(link_regex "\\[([^]\n]*)\\]\\(([^)\n ]*)\\)")
  while(text MATCHES "${link_regex}")
    set(link "${CMAKE_MATCH_0}")
    set(label "${CMAKE_MATCH_1}")
    set(target "${CMAKE_MATCH_2}")
    string(FIND "${text}" "${link}" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(LENGTH "${link}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${text}" ${after} -1 text)
    string(APPEND result "${before}")
    # An anchor in the same page, an address with a scheme, or a path from the root: left as it is.
    if(target MATCHES "^#" OR target MATCHES "^[A-Za-z][A-Za-z0-9+.-]*:" OR target MATCHES "^/")
      string(APPEND result "${link}")
      continue()
    endif()
    set(anchor "")
    if(target MATCHES "^([^#]*)(#.*)$")
      set(target "${CMAKE_MATCH_1}")
      set(anchor "${CMAKE_MATCH_2}")
    endif()
    cmake_path(ABSOLUTE_PATH target BASE_DIRECTORY "${page_dir}" NORMALIZE OUTPUT_VARIABLE source)
    file(RELATIVE_PATH source "/sources" "${source}")
    if(DEFINED "installed_${source}")
      file(RELATIVE_PATH installed "${installed_page_dir}" "/installed/${installed_${source}}")
      string(APPEND result "[${label}](${installed}${anchor})")
    else()
      string(APPEND result "${label}")
    endif()
  endwhile()
  string(APPEND result "${text}")
  set(${out_var} "${result}" PARENT_SCOPE)
endfunction()

file(READ "${INPUT}" text)
set(output "")
# Each turn takes the text up to the next fence that opens a code block, rewritten, then the block itself.
while(NOT text STREQUAL "")
  string(REGEX MATCH "(^|\n)```[^\n]*\n" fence "${text}")
  if(fence STREQUAL "")
    rewrite("${text}" part)
    string(APPEND output "${part}")
    break()
  endif()
  string(FIND "${text}" "${fence}" at)
  string(LENGTH "${fence}" length)
  math(EXPR block_start "${at} + ${length}")
  string(SUBSTRING "${text}" 0 ${block_start} before)
  rewrite("${before}" part)
  string(APPEND output "${part}")
  string(SUBSTRING "${text}" ${block_start} -1 text)
  # The block, through the fence that closes it.
  string(FIND "${text}" "\n```" close)
  if(close EQUAL -1)
    string(APPEND output "${text}")
    break()
  endif()
  math(EXPR block_end "${close} + 4")
  string(SUBSTRING "${text}" 0 ${block_end} block)
  string(APPEND output "${block}")
  string(SUBSTRING "${text}" ${block_end} -1 text)
endwhile()
file(WRITE "${OUTPUT}" "${output}")
