# The platform layer: what both systems share, and one implementation of each system service.
if(WIN32)
  set(_izpit_system windows)
else()
  set(_izpit_system linux)
endif()
set(IZPIT_PLATFORM_SOURCES)
foreach(file DriveType.cpp FileFailure.cpp FileReplace.cpp LocalFiles.cpp RealServices.cpp WorkFolder.cpp
             ${_izpit_system}/AccessGrant.cpp ${_izpit_system}/CurrentDrive.cpp ${_izpit_system}/FileFailure.cpp
             ${_izpit_system}/FileReplace.cpp ${_izpit_system}/LocalFiles.cpp ${_izpit_system}/MarkerFile.cpp)
  list(APPEND IZPIT_PLATFORM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${file})
endforeach()
