# The Windows installer, kirafu-setup.exe in the build folder, made with NSIS's makensis from
# data/windows/kirafu.nsi and the two programs of this build. Without makensis the programs are
# built all the same and the installer is left out, with a note.
find_program(KIRAFU_MAKENSIS makensis)
if(NOT KIRAFU_MAKENSIS)
    message(STATUS "makensis not found: the Windows installer is not built (install nsis)")
    return()
endif()

set(kirafu_installer ${CMAKE_BINARY_DIR}/kirafu-setup.exe)
set(kirafu_installer_script ${PROJECT_SOURCE_DIR}/data/windows/kirafu.nsi)
add_custom_command(OUTPUT ${kirafu_installer}
    COMMAND ${KIRAFU_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION}
        -DKIRAFU_EXE=$<TARGET_FILE:kirafu> -DKIRAFU_CLI_EXE=$<TARGET_FILE:kirafu-cli>
        -DKIRAFU_ICON=${PROJECT_SOURCE_DIR}/src/window/win32/kirafu.ico
        -DOUTFILE=${kirafu_installer} ${kirafu_installer_script}
    DEPENDS kirafu kirafu-cli ${kirafu_installer_script}
        ${PROJECT_SOURCE_DIR}/src/window/win32/kirafu.ico
    COMMENT "Making the Windows installer kirafu-setup.exe"
    VERBATIM)
add_custom_target(kirafu_installer ALL DEPENDS ${kirafu_installer})
