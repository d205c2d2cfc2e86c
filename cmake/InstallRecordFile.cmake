# The install record the install and uninstall scripts read and write:
# TUNEMILL_INSTALL_RECORD from the environment (the install check's own),
# else the build folder's.
if(DEFINED ENV{TUNEMILL_INSTALL_RECORD})
  set(record "$ENV{TUNEMILL_INSTALL_RECORD}")
else()
  set(record "${tunemill_default_record}")
endif()
