# Checks memento_purl against the "build" cases for deb that the purl project publishes with its standard
# (tests/types/deb-test.json): each row gives the parts and the canonical purl they must make.
#   cmake -P check_purl.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../purl.cmake)

# namespace | name | version | qualifiers (comma-separated key=value) | canonical purl
set(cases
  "debian|curl|7.50.3-1|arch=i386,distro=jessie|pkg:deb/debian/curl@7.50.3-1?arch=i386&distro=jessie"
  "debian|dpkg|1.19.0.4|arch=amd64,distro=stretch|pkg:deb/debian/dpkg@1.19.0.4?arch=amd64&distro=stretch"
  "ubuntu|dpkg|1.19.0.4|arch=amd64|pkg:deb/ubuntu/dpkg@1.19.0.4?arch=amd64"
  "debian|attr|1:2.4.47-2|arch=source|pkg:deb/debian/attr@1:2.4.47-2?arch=source"
  "debian|attr|1:2.4.47-2+b1|arch=amd64|pkg:deb/debian/attr@1:2.4.47-2%2Bb1?arch=amd64"
  # Qualifiers given out of order come out sorted by key.
  "debian|curl|7.50.3-1|distro=jessie,arch=i386|pkg:deb/debian/curl@7.50.3-1?arch=i386&distro=jessie")
set(failed FALSE)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 namespace)
  list(GET fields 1 name)
  list(GET fields 2 version)
  list(GET fields 3 qualifiers)
  list(GET fields 4 expected)
  string(REPLACE "," ";" qualifiers "${qualifiers}")
  memento_purl(purl "${namespace}" "${name}" "${version}" ${qualifiers})
  if(purl STREQUAL expected)
    message(STATUS "${purl}")
  else()
    message(SEND_ERROR "${namespace} ${name} ${version} ${qualifiers}: made ${purl}, expected ${expected}")
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "memento_purl does not make the canonical package URLs")
endif()
