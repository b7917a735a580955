# Package URLs of Debian packages, in their canonical form, for the bills of materials.

# memento_purl(<var> <namespace> <name> <version> [<key>=<value>...]): <var> is the package URL
# pkg:deb/<namespace>/<name>@<version>?<qualifiers>, with the qualifiers sorted by key, and "+" (which a
# Debian name or version may hold, as in "1:2.4.47-2+b1") written "%2B" in every part, as the canonical form
# asks. Any character that a Debian name, version or architecture cannot hold stops the script.
function(memento_purl var namespace name version)
  set(parts "")
  foreach(part IN ITEMS "${namespace}" "${name}" "${version}")
    list(APPEND parts "${part}")
  endforeach()
  set(qualifiers ${ARGN})
  list(SORT qualifiers)
  foreach(qualifier IN LISTS qualifiers)
    if(NOT qualifier MATCHES "^[a-z_]+=(.+)$")
      message(FATAL_ERROR "purl qualifier '${qualifier}' is not <key>=<value>")
    endif()
    list(APPEND parts "${CMAKE_MATCH_1}")
  endforeach()
  foreach(part IN LISTS parts)
    if(NOT part MATCHES "^[A-Za-z0-9.~:+-]+$")
      message(FATAL_ERROR "'${part}' is not a Debian name, version or architecture, as a purl of one needs")
    endif()
  endforeach()
  string(REPLACE "+" "%2B" name "${name}")
  string(REPLACE "+" "%2B" version "${version}")
  string(REPLACE "+" "%2B" qualifiers "${qualifiers}")
  list(JOIN qualifiers "&" query)
  set(purl "pkg:deb/${namespace}/${name}@${version}")
  if(query)
    string(APPEND purl "?${query}")
  endif()
  set(${var} "${purl}" PARENT_SCOPE)
endfunction()
