# The documents that every package installs beside the programs, as each package ships them: the READMEs,
# the guide and its answers, the licence, the changelog, the third-party notices (MEMENTO_NOTICES, when the
# programs carry others' code), the manual pages, and the guide again as HTML pages with their pictures.

# The documents: the READMEs and the guide, each written as the package ships it (memento.shipped_page: its
# links lead to the files as installed), the licence, the changelog and the third-party notices; and the
# guide again as HTML pages with their diagrams' pictures.
set(MEMENTO_GUIDE_PAGES doc/memento.md doc/memento.zh-CN.md doc/answers.md doc/answers.zh-CN.md)
set(MEMENTO_PAGES README.md README.zh-CN.md ${MEMENTO_GUIDE_PAGES})
set(pages_dir ${MEMENTO_DOC_DIR}/pages)
# Each document as <file>=<the name it is installed as>.
set(documents "")
if(MEMENTO_DEBIAN_PACKAGE AND NOT WIN32)
  # In the .deb, dh_compress compresses each page (every one is over its 4 kB; debian/tests/files fails
  # should one not be), dh_installdocs installs debian/copyright as the licence, and dh_installchangelogs
  # debian/changelog as the changelog.
  set(shipped_suffix .gz)
  set(shipped LICENSE=copyright CHANGELOG.md=changelog.gz)
elseif(WIN32)
  # In the .zip every document is Windows text (memento.shipped_page --windows) named .txt, which Windows
  # opens with Notepad: a .md, or a name without extension, it opens with nothing.
  set(shipped_suffix "")
  set(shipped LICENSE=LICENSE.txt CHANGELOG.md=CHANGELOG.txt)
  list(APPEND documents
    ${PROJECT_SOURCE_DIR}/LICENSE=LICENSE.txt ${PROJECT_SOURCE_DIR}/CHANGELOG.md=CHANGELOG.txt)
else()
  set(shipped_suffix "")
  set(shipped LICENSE=LICENSE CHANGELOG.md=CHANGELOG.md)
  list(APPEND documents ${PROJECT_SOURCE_DIR}/LICENSE=LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md=CHANGELOG.md)
endif()
if(MEMENTO_NOTICES)
  list(APPEND documents ${MEMENTO_NOTICES}=THIRD-PARTY-NOTICES.txt)
endif()
# Every page lies in the documents' folder itself: a doc/ inside share/doc would repeat the word. The HTML
# pages' links lead to the same files, but to the guide's pages as HTML.
set(page_names "")
set(html_shipped ${shipped})
foreach(page IN LISTS MEMENTO_PAGES)
  if(WIN32)
    get_filename_component(name ${page} NAME_WLE)
    string(APPEND name .txt)
  else()
    get_filename_component(name ${page} NAME)
  endif()
  list(APPEND shipped ${page}=${name}${shipped_suffix})
  list(APPEND page_names ${name})
  if(page IN_LIST MEMENTO_GUIDE_PAGES)
    get_filename_component(name ${page} NAME_WLE)
    list(APPEND html_shipped ${page}=${name}.html)
  else()
    list(APPEND html_shipped ${page}=${name}${shipped_suffix})
  endif()
endforeach()
list(JOIN shipped "," shipped)
set(MEMENTO_SHIPPED_PAGES "")
foreach(page installed IN ZIP_LISTS MEMENTO_PAGES page_names)
  add_custom_command(OUTPUT ${pages_dir}/${page}
    COMMAND ${MEMENTO_PYTHON_RUN} -m memento.shipped_page --page ${page} --shipped ${shipped}
      ${PROJECT_SOURCE_DIR}/${page} ${pages_dir}/${page}
    DEPENDS ${PROJECT_SOURCE_DIR}/${page} ${PROJECT_SOURCE_DIR}/python/memento/shipped_page.py
      ${PROJECT_SOURCE_DIR}/python/memento/docs.py
    COMMENT "Writing ${page} as the packages ship it" VERBATIM)
  list(APPEND MEMENTO_SHIPPED_PAGES ${pages_dir}/${page})
  list(APPEND documents ${pages_dir}/${page}=${installed})
endforeach()
# Each document in place: as it is, or in the .zip as Windows text. (A path may hold a =, a name does not.)
foreach(document IN LISTS documents)
  string(REGEX REPLACE "=[^=]*$" "" file "${document}")
  string(REGEX REPLACE "^.*=" "" installed "${document}")
  if(WIN32)
    set(windows_text ${MEMENTO_DOC_DIR}/windows/${installed})
    add_custom_command(OUTPUT ${windows_text}
      COMMAND ${MEMENTO_PYTHON_RUN} -m memento.shipped_page --windows ${file} ${windows_text}
      DEPENDS ${file} ${PROJECT_SOURCE_DIR}/python/memento/shipped_page.py
      COMMENT "Writing ${installed} as Windows text" VERBATIM)
    list(APPEND MEMENTO_SHIPPED_PAGES ${windows_text})
    set(file ${windows_text})
  endif()
  install(FILES ${file} DESTINATION ${MEMENTO_INSTALL_DOCDIR} RENAME ${installed})
endforeach()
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
# The guide as HTML pages, which a browser opens from the package, with no network and no file outside it:
# each page beside the Markdown one as NAME.html, and the pictures of its diagrams, drawn from its Mermaid
# blocks into doc/diagrams (tools/render-diagrams.sh), in diagrams/ beside them (memento.shipped_page
# --html). A page's links to another guide page lead to that one's HTML file; to any other document, to it
# as shipped. Which pictures a page has, memento.diagrams reads from the page itself, read again when a page
# changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MEMENTO_GUIDE_PAGES})
execute_process(COMMAND ${MEMENTO_PYTHON_RUN} -m memento.diagrams names ${PROJECT_SOURCE_DIR} ${MEMENTO_GUIDE_PAGES}
  OUTPUT_VARIABLE MEMENTO_DIAGRAMS OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" MEMENTO_DIAGRAMS "${MEMENTO_DIAGRAMS}")
# MEMENTO_GUIDE_HTML and MEMENTO_DIAGRAM_FILES: the HTML pages and the pictures as installed, relative to
# the documents' folder.
set(MEMENTO_GUIDE_HTML "")
set(MEMENTO_DIAGRAM_FILES "")
foreach(page IN LISTS MEMENTO_GUIDE_PAGES)
  get_filename_component(name ${page} NAME_WLE)
  list(APPEND MEMENTO_GUIDE_HTML ${name}.html)
endforeach()
foreach(picture IN LISTS MEMENTO_DIAGRAMS)
  get_filename_component(name ${picture} NAME)
  list(APPEND html_shipped ${picture}=diagrams/${name})
  list(APPEND MEMENTO_DIAGRAM_FILES diagrams/${name})
  install(FILES ${PROJECT_SOURCE_DIR}/${picture} DESTINATION ${MEMENTO_INSTALL_DOCDIR}/diagrams)
endforeach()
list(JOIN html_shipped "," html_shipped)
foreach(page name IN ZIP_LISTS MEMENTO_GUIDE_PAGES MEMENTO_GUIDE_HTML)
  set(html ${MEMENTO_DOC_DIR}/html/${name})
  add_custom_command(OUTPUT ${html}
    COMMAND ${MEMENTO_PYTHON_RUN} -m memento.shipped_page --html --page ${page} --shipped ${html_shipped}
      ${PROJECT_SOURCE_DIR}/${page} ${html}
    DEPENDS ${PROJECT_SOURCE_DIR}/${page} ${PROJECT_SOURCE_DIR}/python/memento/shipped_page.py
      ${PROJECT_SOURCE_DIR}/python/memento/docs.py
      ${PROJECT_SOURCE_DIR}/python/memento/diagrams.py
    COMMENT "Writing ${page} as an HTML page" VERBATIM)
  list(APPEND MEMENTO_SHIPPED_PAGES ${html})
  install(FILES ${html} DESTINATION ${MEMENTO_INSTALL_DOCDIR})
endforeach()
add_custom_target(memento_docs ALL DEPENDS ${MEMENTO_SHIPPED_PAGES})
