# Run by cpack once it has made a package (CPACK_POST_BUILD_SCRIPTS): writes FILE.cdx.json for each package
# FILE, in the folder the package goes to, its bill of materials in CycloneDX 1.6 JSON. It names the package
# with its SHA-256, the project's programs, and what else they hold or need: for a .tar.gz or .zip every
# component that the link put into the programs (CPACK_MEMENTO_COMPONENTS, from packaging/third_party.cmake);
# for a .deb the packages its Depends names, with the versions installed here. Each bill has the minimum
# elements of a software bill of materials: every component's supplier (the project's authors, or Debian for
# what comes from its packages), name, version and identifier (a package URL), who uses what, the bill's
# author and the tool that wrote it, and its time, which is the commit's (SOURCE_DATE_EPOCH), so that the same
# package gives the same bytes: keys and lists sorted, and a serial number derived from the rest of the bill.
#
# For a package that cpack did not make (a .deb), tools/release.sh runs it by hand with
#   cmake -DMEMENTO_CPACK_CONFIG=<build>/CPackConfig.cmake -DCPACK_PACKAGE_FILES=<package>
#         -DCPACK_PACKAGE_DIRECTORY=<folder> -DCPACK_MEMENTO_UNLISTED=<file> -P bom.cmake
# which reads the rest (the project's name, version, vendor, programs and licences) from that build's
# CPack settings, as cpack would.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/purl.cmake)

if(DEFINED MEMENTO_CPACK_CONFIG)
  set(own_settings CPACK_PACKAGE_FILES CPACK_PACKAGE_DIRECTORY CPACK_MEMENTO_UNLISTED)
  foreach(setting IN LISTS own_settings)
    set(given_${setting} "${${setting}}")
  endforeach()
  include("${MEMENTO_CPACK_CONFIG}")
  foreach(setting IN LISTS own_settings)
    set(${setting} "${given_${setting}}")
  endforeach()
endif()
foreach(setting IN ITEMS CPACK_PACKAGE_NAME CPACK_PACKAGE_VERSION CPACK_PACKAGE_VENDOR CPACK_MEMENTO_PROGRAMS)
  if("${${setting}}" STREQUAL "")
    message(FATAL_ERROR "${setting} is not set")
  endif()
endforeach()

if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set: a bill is dated by the commit's time")
endif()
# string(TIMESTAMP) gives the time SOURCE_DATE_EPOCH holds.
string(TIMESTAMP bill_time "%Y-%m-%dT%H:%M:%SZ" UTC)

# memento_json_string(<var> <text>): <var> is <text> as a JSON string, quoted and escaped.
function(memento_json_string var text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${var} "\"${text}\"" PARENT_SCOPE)
endfunction()

# memento_json_append(<array var> <json>): appends one JSON value to the JSON array in <array var>.
function(memento_json_append array value)
  string(JSON length LENGTH "${${array}}")
  string(JSON result SET "${${array}}" ${length} "${value}")
  set(${array} "${result}" PARENT_SCOPE)
endfunction()

# memento_licences(<var> <SPDX expression>): the CycloneDX licences of a component: one licence id, or one
# expression when it combines several; NOASSERTION, for a package the licence table lacks, is a name.
function(memento_licences var expression)
  memento_json_string(value "${expression}")
  if(expression STREQUAL "NOASSERTION")
    set(${var} "[{\"license\": {\"name\": ${value}}}]" PARENT_SCOPE)
  elseif(expression MATCHES " ")
    set(${var} "[{\"expression\": ${value}}]" PARENT_SCOPE)
  else()
    set(${var} "[{\"license\": {\"id\": ${value}}}]" PARENT_SCOPE)
  endif()
endfunction()

# memento_component(<var> <type> <bom-ref> <name> <version> <purl or ""> <SPDX expression> <properties json>)
# <var> is one CycloneDX component; a properties array that is empty is left out.
function(memento_component var type ref name version purl expression properties)
  set(component "{}")
  foreach(field_and_value IN ITEMS "type=${type}" "bom-ref=${ref}" "name=${name}" "version=${version}"
      "purl=${purl}")
    string(FIND "${field_and_value}" "=" at)
    string(SUBSTRING "${field_and_value}" 0 ${at} field)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${field_and_value}" ${at} -1 value)
    if(NOT value STREQUAL "")
      memento_json_string(value "${value}")
      string(JSON component SET "${component}" ${field} "${value}")
    endif()
  endforeach()
  memento_licences(licences "${expression}")
  string(JSON component SET "${component}" licenses "${licences}")
  string(JSON length LENGTH "${properties}")
  if(length GREATER 0)
    string(JSON component SET "${component}" properties "${properties}")
  endif()
  set(${var} "${component}" PARENT_SCOPE)
endfunction()

# memento_property(<array var> <name> <value>): appends {"name", "value"} to a CycloneDX properties array.
function(memento_property array name value)
  memento_json_string(name "${name}")
  memento_json_string(value "${value}")
  memento_json_append(${array} "{\"name\": ${name}, \"value\": ${value}}")
  set(${array} "${${array}}" PARENT_SCOPE)
endfunction()

# The licence table: SPDX expression of each Debian source package.
file(STRINGS "${CPACK_MEMENTO_LICENCES}" table_lines ENCODING UTF-8)
foreach(line IN LISTS table_lines)
  if(line MATCHES "^([^ #|]+) *\\| *([^|]*[^ |]) *\\|")
    set(licence_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()

set(project_ref "${CPACK_PACKAGE_NAME}")
memento_json_string(vendor "${CPACK_PACKAGE_VENDOR}")
set(project_supplier "{\"name\": ${vendor}}")
# The tool that writes the bill: CMake, running this script.
set(tool "{\"type\": \"application\", \"name\": \"cmake\", \"version\": \"${CMAKE_VERSION}\"}")
string(JSON tool SET "${tool}" description "\"runs packaging/bom.cmake, which writes this bill\"")
set(debian_supplier "{\"name\": \"Debian\", \"url\": [\"https://www.debian.org/\"]}")
set(programs ${CPACK_MEMENTO_PROGRAMS})
list(SORT programs)
set(unlisted "")
set(debian_package FALSE)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(package_name "${package}" NAME)
  file(SHA256 "${package}" sha256)

  set(properties "[]")
  memento_property(properties "memento:package-file" "${package_name}")
  memento_component(top application "${project_ref}" "${CPACK_PACKAGE_NAME}" "${CPACK_PACKAGE_VERSION}" ""
    "${CPACK_MEMENTO_LICENCE}" "${properties}")
  string(JSON top SET "${top}" hashes "[{\"alg\": \"SHA-256\", \"content\": \"${sha256}\"}]")
  string(JSON top SET "${top}" supplier "${project_supplier}")

  # The project's programs, and what each uses; then the others' components.
  set(components "[]")
  set(program_refs "[]")
  foreach(program IN LISTS programs)
    set(uses_${program} "[]")
    memento_component(component application "${project_ref}/${program}" "${program}" "${CPACK_PACKAGE_VERSION}"
      "" "${CPACK_MEMENTO_LICENCE}" "[]")
    string(JSON component SET "${component}" supplier "${project_supplier}")
    memento_json_append(components "${component}")
    memento_json_append(program_refs "\"${project_ref}/${program}\"")
  endforeach()

  set(others "")
  if(package_name MATCHES "\\.deb$")
    set(debian_package TRUE)
    # What the .deb needs at run time: each package its Depends names, as installed here.
    execute_process(COMMAND dpkg-deb -f "${package}" Depends Architecture OUTPUT_VARIABLE fields
      COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "Depends: ([^\n]*)" _ "${fields}")
    set(depends "${CMAKE_MATCH_1}")
    string(REGEX MATCH "Architecture: ([^\n]*)" _ "${fields}")
    set(arch "${CMAKE_MATCH_1}")
    string(REPLACE ", " ";" depends "${depends}")
    list(SORT depends)
    foreach(depend IN LISTS depends)
      if(NOT depend MATCHES "^([a-z0-9][a-z0-9+.-]+)( \\(([^)]+)\\))?$")
        message(FATAL_ERROR "${package_name}: cannot read the dependency '${depend}' (alternatives are not expected)")
      endif()
      set(name ${CMAKE_MATCH_1})
      set(constraint "${CMAKE_MATCH_3}")
      execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${CPACK_MEMENTO_DPKG_QUERY} -W
          "-f=\${Version}|\${source:Package}|\${source:Version}" ${name}:${arch}
        OUTPUT_VARIABLE installed RESULT_VARIABLE status ERROR_QUIET)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "${package_name} depends on ${name}, which is not installed here for ${arch}")
      endif()
      string(REPLACE "|" ";" installed "${installed}")
      list(GET installed 0 version)
      list(GET installed 1 source)
      list(GET installed 2 source_version)
      if(NOT DEFINED licence_${source})
        # As for a linked file (packaging/third_party.cmake): a user's build warns, a release refuses.
        set(licence_${source} NOASSERTION)
        string(APPEND unlisted "${package_name} depends on the Debian package ${name}:${arch} (source package "
          "${source} ${source_version}), which the licence table ${CPACK_MEMENTO_LICENCES} does not list; the "
          "bill names the licence NOASSERTION. Read /usr/share/doc/${name}/copyright and add the line "
          "`${source} | SPDX licence expression | common licences` to the table.\n")
      endif()
      memento_purl(purl debian ${name} "${version}" arch=${arch})
      set(properties "[]")
      memento_property(properties "memento:depends" "${depend}")
      memento_property(properties "memento:debian-source" "${source} ${source_version}")
      memento_component(component library "${purl}" ${name} "${version}" "${purl}" "${licence_${source}}"
        "${properties}")
      string(JSON component SET "${component}" supplier "${debian_supplier}")
      memento_json_append(components "${component}")
      list(APPEND others "${purl}")
    endforeach()
    foreach(program IN LISTS programs)
      foreach(purl IN LISTS others)
        memento_json_append(uses_${program} "\"${purl}\"")
      endforeach()
    endforeach()
  else()
    # What the link put into the programs: each source package, with the files and packages it came from.
    file(READ "${CPACK_MEMENTO_COMPONENTS}" linked)
    string(JSON count LENGTH "${linked}")
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON entry GET "${linked}" ${i})
      string(JSON name GET "${entry}" name)
      string(JSON version GET "${entry}" version)
      string(JSON licence GET "${entry}" licence)
      memento_purl(purl debian ${name} "${version}" arch=source)
      set(properties "[]")
      foreach(list_and_property IN ITEMS packages=memento:debian-package files=memento:linked)
        string(REGEX MATCH "^[^=]*" list "${list_and_property}")
        string(REGEX REPLACE "^[^=]*=" "" property "${list_and_property}")
        string(JSON n LENGTH "${entry}" ${list})
        math(EXPR n_last "${n} - 1")
        foreach(j RANGE ${n_last})
          string(JSON item GET "${entry}" ${list} ${j})
          memento_property(properties "${property}" "${item}")
        endforeach()
      endforeach()
      memento_component(component library "${purl}" ${name} "${version}" "${purl}" "${licence}" "${properties}")
      string(JSON component SET "${component}" supplier "${debian_supplier}")
      memento_json_append(components "${component}")
      string(JSON n LENGTH "${entry}" programs)
      math(EXPR n_last "${n} - 1")
      foreach(j RANGE ${n_last})
        string(JSON program GET "${entry}" programs ${j})
        memento_json_append(uses_${program} "\"${purl}\"")
      endforeach()
      list(APPEND others "${purl}")
    endforeach()
  endif()

  # Who uses what: the package its programs, each program the components it links or needs.
  set(dependencies "[]")
  memento_json_append(dependencies "{\"ref\": \"${project_ref}\", \"dependsOn\": ${program_refs}}")
  foreach(program IN LISTS programs)
    memento_json_append(dependencies "{\"ref\": \"${project_ref}/${program}\", \"dependsOn\": ${uses_${program}}}")
  endforeach()
  list(REMOVE_DUPLICATES others)
  list(SORT others)
  foreach(purl IN LISTS others)
    memento_json_append(dependencies "{\"ref\": \"${purl}\"}")
  endforeach()

  set(bom "{}")
  string(JSON bom SET "${bom}" bomFormat "\"CycloneDX\"")
  string(JSON bom SET "${bom}" specVersion "\"1.6\"")
  string(JSON bom SET "${bom}" version 1)
  string(JSON bom SET "${bom}" metadata "{}")
  string(JSON bom SET "${bom}" metadata timestamp "\"${bill_time}\"")
  string(JSON bom SET "${bom}" metadata authors "[${project_supplier}]")
  string(JSON bom SET "${bom}" metadata tools "{\"components\": [${tool}]}")
  string(JSON bom SET "${bom}" metadata component "${top}")
  string(JSON bom SET "${bom}" components "${components}")
  string(JSON bom SET "${bom}" dependencies "${dependencies}")
  # A serial number that is the same for the same bill: a name-based UUID of the bill without it.
  string(UUID serial NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8 NAME "${bom}" TYPE SHA1)
  string(JSON bom SET "${bom}" serialNumber "\"urn:uuid:${serial}\"")
  # cpack gives the package in its staging folder, and copies only the package to the output folder.
  set(bill "${CPACK_PACKAGE_DIRECTORY}/${package_name}.cdx.json")
  file(WRITE "${bill}" "${bom}\n")
  message(STATUS "bill of materials: ${bill}")
endforeach()

# The .deb's build links nothing of others' in, so what it depends on is its only list for the release to
# refuse (tools/check-licences.sh).
if(debian_package)
  file(WRITE "${CPACK_MEMENTO_UNLISTED}" "${unlisted}")
  if(unlisted)
    message(WARNING "${unlisted}A release (tools/release.sh) refuses this build until the table lists it.")
  endif()
endif()
