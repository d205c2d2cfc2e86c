# Runs at install time, after every file is copied: adds to the record the
# files this install wrote and the folders it made (those of their parents, up
# to and with the prefix, that InstallBefore.cmake did not find).
cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/InstallRecordFile.cmake")
set(entries "")
if(EXISTS "${record}")
  file(STRINGS "${record}" entries)
endif()
foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  list(APPEND entries "file ${file}")
  # Only folders inside the prefix, and the prefix itself, can be the install's.
  cmake_path(GET file PARENT_PATH parent)
  cmake_path(NORMAL_PATH parent)
  cmake_path(IS_PREFIX tunemill_install_root "${parent}" NORMALIZE inside)
  while(inside)
    if(NOT parent IN_LIST tunemill_folders_before)
      list(APPEND entries "folder ${parent}")
    endif()
    if(parent STREQUAL tunemill_install_root)
      break()
    endif()
    cmake_path(GET parent PARENT_PATH parent)
    cmake_path(IS_PREFIX tunemill_install_root "${parent}" NORMALIZE inside)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES entries)
list(JOIN entries "\n" text)
# Written beside and renamed over, so that a record left by an install as
# root does not stop one made as the user.
file(WRITE "${record}.new" "${text}\n")
file(RENAME "${record}.new" "${record}")
message(STATUS "Install record: ${record} (cmake --build <build folder> --target uninstall removes it all)")
