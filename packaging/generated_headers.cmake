# Headers made from the project's own files, in one folder every target can include from:
#   kav_version.h          the project's version (project(kav VERSION ...))
#   kav_desktop_entry.h    the packaged desktop entry, which the per-user registration follows
set(KAV_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kav_version.h.in ${KAV_GENERATED_DIR}/kav_version.h @ONLY)
set(KAV_DESKTOP_FILE ${CMAKE_CURRENT_LIST_DIR}/kav-studio.desktop)
file(READ ${KAV_DESKTOP_FILE} KAV_DESKTOP_ENTRY)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KAV_DESKTOP_FILE})
configure_file(${CMAKE_CURRENT_LIST_DIR}/kav_desktop_entry.h.in
               ${KAV_GENERATED_DIR}/kav_desktop_entry.h @ONLY)
include_directories(${KAV_GENERATED_DIR})
