# The documents every package installs beside the programs: the READMEs and the guide, each with its links
# led to the files as installed (memento.shipped_page), the guide again as HTML pages with its diagrams'
# pictures, the licence, the changelog, the third-party notices (MEMENTO_NOTICES, when the programs carry
# others' code) and the manual pages. Every document lies in the documents' folder itself.
set(MEMENTO_GUIDE_PAGES doc/memento.md doc/memento.zh-CN.md doc/answers.md doc/answers.zh-CN.md)
set(MEMENTO_PAGES README.md README.zh-CN.md ${MEMENTO_GUIDE_PAGES})
set(writer ${PROJECT_SOURCE_DIR}/python/memento/shipped_page.py)
# How each kind of package names a page (NAME is its name less .md) and the licence and the changelog.
if(MEMENTO_DEBIAN_PACKAGE AND NOT WIN32)
  # dh_compress compresses each page (every one is over its 4 kB; debian/tests/files fails should one not
  # be), and dh installs debian/copyright as the licence and debian/changelog as the changelog.
  set(page_name NAME.md.gz)
  set(shipped LICENSE=copyright CHANGELOG.md=changelog.gz)
elseif(WIN32)
  # In the .zip every document is Windows text named .txt, which Windows opens with Notepad: a .md, or a
  # name without extension, it opens with nothing.
  set(page_name NAME.txt)
  set(shipped LICENSE=LICENSE.txt CHANGELOG.md=CHANGELOG.txt)
else()
  set(page_name NAME.md)
  set(shipped LICENSE=LICENSE CHANGELOG.md=CHANGELOG.md)
endif()
# Each document the install rules put in place, as <file>=<its name as installed>.
set(documents "")
if(NOT MEMENTO_DEBIAN_PACKAGE)
  foreach(pair IN LISTS shipped)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 installed)
    list(APPEND documents ${PROJECT_SOURCE_DIR}/${source}=${installed})
  endforeach()
endif()
if(MEMENTO_NOTICES)
  list(APPEND documents ${MEMENTO_NOTICES}=THIRD-PARTY-NOTICES.txt)
endif()
# The pictures of the guide's diagrams, drawn from its Mermaid blocks into doc/diagrams
# (tools/render-diagrams.sh), installed in diagrams/; doc.diagrams holds them to the blocks.
file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/doc/diagrams/*.svg)
set(MEMENTO_DIAGRAM_FILES "")
set(html_shipped ${shipped})
foreach(picture IN LISTS pictures)
  get_filename_component(name ${picture} NAME)
  list(APPEND MEMENTO_DIAGRAM_FILES diagrams/${name})
  list(APPEND html_shipped doc/diagrams/${name}=diagrams/${name})
  install(FILES ${picture} DESTINATION ${MEMENTO_INSTALL_DOCDIR}/diagrams)
endforeach()
# The HTML pages lead to the same files, but to the guide's pages as HTML, NAME.html: MEMENTO_GUIDE_HTML.
set(MEMENTO_GUIDE_HTML "")
foreach(page IN LISTS MEMENTO_PAGES)
  get_filename_component(name ${page} NAME_WLE)
  string(REPLACE NAME ${name} installed ${page_name})
  list(APPEND shipped ${page}=${installed})
  if(page IN_LIST MEMENTO_GUIDE_PAGES)
    list(APPEND html_shipped ${page}=${name}.html)
    list(APPEND MEMENTO_GUIDE_HTML ${name}.html)
  else()
    list(APPEND html_shipped ${page}=${installed})
  endif()
endforeach()
list(JOIN shipped "," shipped)
list(JOIN html_shipped "," html_shipped)
set(written "")
foreach(page IN LISTS MEMENTO_PAGES)
  get_filename_component(name ${page} NAME)
  add_custom_command(OUTPUT ${MEMENTO_DOC_DIR}/pages/${name}
    COMMAND ${MEMENTO_PYTHON_RUN} -m memento.shipped_page --page ${page} --shipped ${shipped}
      ${PROJECT_SOURCE_DIR}/${page} ${MEMENTO_DOC_DIR}/pages/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/${page} ${writer} COMMENT "Writing ${page} as the packages ship it" VERBATIM)
  get_filename_component(name ${page} NAME_WLE)
  string(REPLACE NAME ${name} installed ${page_name})
  # (The .deb's dh_compress adds the .gz.)
  string(REGEX REPLACE "\\.gz$" "" installed ${installed})
  list(APPEND documents ${MEMENTO_DOC_DIR}/pages/${name}.md=${installed})
  if(page IN_LIST MEMENTO_GUIDE_PAGES)
    add_custom_command(OUTPUT ${MEMENTO_DOC_DIR}/html/${name}.html
      COMMAND ${MEMENTO_PYTHON_RUN} -m memento.shipped_page --html --page ${page} --shipped ${html_shipped}
        ${PROJECT_SOURCE_DIR}/${page} ${MEMENTO_DOC_DIR}/html/${name}.html
      DEPENDS ${PROJECT_SOURCE_DIR}/${page} ${writer} COMMENT "Writing ${page} as an HTML page" VERBATIM)
    list(APPEND written ${MEMENTO_DOC_DIR}/html/${name}.html)
    install(FILES ${MEMENTO_DOC_DIR}/html/${name}.html DESTINATION ${MEMENTO_INSTALL_DOCDIR})
  endif()
endforeach()
# Each document in place: as it is, or in the .zip as Windows text, lines ending in CR LF. (A path may hold
# a =, a name does not.)
foreach(document IN LISTS documents)
  string(REGEX REPLACE "=[^=]*$" "" file "${document}")
  string(REGEX REPLACE "^.*=" "" installed "${document}")
  if(WIN32)
    add_custom_command(OUTPUT ${MEMENTO_DOC_DIR}/windows/${installed}
      COMMAND ${MEMENTO_PYTHON_RUN} -m memento.shipped_page --windows ${file} ${MEMENTO_DOC_DIR}/windows/${installed}
      DEPENDS ${file} ${writer} COMMENT "Writing ${installed} as Windows text" VERBATIM)
    set(file ${MEMENTO_DOC_DIR}/windows/${installed})
  endif()
  list(APPEND written ${file})
  install(FILES ${file} DESTINATION ${MEMENTO_INSTALL_DOCDIR} RENAME ${installed})
endforeach()
add_custom_target(memento_docs ALL DEPENDS ${written})
if(NOT WIN32)
  # Each manual page names the release and its date, as the newest entry of CHANGELOG.md gives them, and
  # says in its NAME line what the program declares as its summary.
  foreach(program IN LISTS programs)
    get_property(manual GLOBAL PROPERTY memento_program_manual_${program})
    get_property(MEMENTO_PROGRAM_SUMMARY GLOBAL PROPERTY memento_program_summary_${program})
    configure_file(${manual} ${MEMENTO_DOC_DIR}/${program}.1 @ONLY)
    install(FILES ${MEMENTO_DOC_DIR}/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
endif()
