# The record of what real installs put where, and the uninstall target that
# removes it: the files each install wrote and the folders it made for them.
# cmake's own install_manifest.txt names only the files of the last install;
# the record keeps every install's since the last uninstall, so that an
# install into /usr/local and one into ~/.local both go.
#   cmake --build build --target uninstall
# The record lies in build/tunemill_installed.txt, or where the environment's
# TUNEMILL_INSTALL_RECORD names at install and uninstall time (the install
# check keeps one of its own there).

set(TUNEMILL_INSTALL_RECORD ${CMAKE_BINARY_DIR}/tunemill_installed.txt)
set(TUNEMILL_INSTALL_BEFORE ${CMAKE_BINARY_DIR}/tunemill_install_before.cmake)

# The folders, relative to the prefix, that the install rules install into.
# Before an install, which of them and of their subfolders exist is noted, so
# that a folder made by the install is told from one that was already there.
function(tunemill_install_folders)
  set_property(GLOBAL APPEND PROPERTY TUNEMILL_INSTALL_FOLDERS ${ARGN})
endfunction()

# Called once, before the first install rule: the note taken before the files.
function(tunemill_install_record_begin)
  install(CODE "include(\"${TUNEMILL_INSTALL_BEFORE}\")")
endfunction()

# Called once, after the last install rule: the record written after the
# files, and the uninstall target.
function(tunemill_install_record_end)
  get_property(folders GLOBAL PROPERTY TUNEMILL_INSTALL_FOLDERS)
  file(CONFIGURE OUTPUT ${TUNEMILL_INSTALL_BEFORE} @ONLY CONTENT
    "set(tunemill_install_folders \"@folders@\")\ninclude(\"@PROJECT_SOURCE_DIR@/cmake/InstallBefore.cmake\")\n")
  install(CODE "set(tunemill_default_record \"${TUNEMILL_INSTALL_RECORD}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/InstallAfter.cmake\")")
  add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -Dtunemill_default_record=${TUNEMILL_INSTALL_RECORD}
      -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
    COMMENT "Removing what the installs put in place"
    VERBATIM)
endfunction()
