# Builds the Windows installer from ovalith.wxs: `cmake -P build_msi.cmake` with
#   WIXL, MSIBUILD  msitools' programs
#   WXS             the WiX source
#   BIN_DIR         the folder holding the files to install
#   ICON            the program's icon file
#   VERSION, MANUFACTURER, DESCRIPTION   the package's variables (see ovalith.wxs)
#   OUTPUT          the package to write
# The package is made beside OUTPUT and renamed over it once complete, so a
# failed build leaves the previous package or none, never half of one.
foreach(_var WIXL MSIBUILD WXS BIN_DIR ICON VERSION MANUFACTURER DESCRIPTION OUTPUT)
    if(NOT DEFINED ${_var})
        message(FATAL_ERROR "build_msi.cmake: ${_var} is not set")
    endif()
endforeach()

set(_partial ${OUTPUT}.partial)
file(REMOVE ${_partial})
# This wixl finds files only by names relative to the folder it runs in.
file(RELATIVE_PATH _icon ${BIN_DIR} ${ICON})
execute_process(
    COMMAND ${WIXL} -a x64 -D Version=${VERSION} -D Manufacturer=${MANUFACTURER}
            -D Description=${DESCRIPTION} -D IconFile=${_icon} -o ${_partial} ${WXS}
    WORKING_DIRECTORY ${BIN_DIR}
    RESULT_VARIABLE _status
    OUTPUT_VARIABLE _said
    ERROR_VARIABLE _said)
if(NOT _status EQUAL 0 OR NOT EXISTS ${_partial})
    file(REMOVE ${_partial})
    message(FATAL_ERROR "wixl could not build ${OUTPUT} from ${WXS}:\n${_said}")
endif()

# What Debian 12's wixl leaves out of the source:
# - the install folder appended to the system PATH ("=" sets it on install, "-"
#   takes it out again on removal, "*" makes it the machine's variable; "[~];"
#   keeps what the variable held before), with the actions that write and remove
#   it in their usual places;
# - a package of the same three-number version is replaced as well (both ends
#   of that range included), and the installed one's feature choice carried over.
function(_change query)
    execute_process(COMMAND ${MSIBUILD} ${_partial} -q "${query}"
                    RESULT_VARIABLE _status OUTPUT_VARIABLE _said ERROR_VARIABLE _said)
    if(NOT _status EQUAL 0)
        file(REMOVE ${_partial})
        message(FATAL_ERROR "msibuild could not change ${_partial} (${query}):\n${_said}")
    endif()
endfunction()
_change("CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, `Name` CHAR(255) NOT NULL LOCALIZABLE, `Value` CHAR(255) LOCALIZABLE, `Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)")
_change("INSERT INTO `Environment` (`Environment`, `Name`, `Value`, `Component_`) VALUES ('PathEntry', '=-*PATH', '[~];[INSTALLDIR]', 'Program')")
_change("INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('RemoveEnvironmentStrings', 3300)")
_change("INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('WriteEnvironmentStrings', 5200)")
# Attributes is part of the Upgrade table's key: the row goes and comes back.
file(READ ${WXS} _source)
if(NOT _source MATCHES "UpgradeCode=\"([-0-9A-Fa-f]+)\"")
    message(FATAL_ERROR "${WXS} names no UpgradeCode")
endif()
set(_same "'{${CMAKE_MATCH_1}}', '${VERSION}', '${VERSION}', 769, 'OVALITH_SAME_VERSION'")
_change("DELETE FROM `Upgrade` WHERE `ActionProperty` = 'OVALITH_SAME_VERSION'")
_change("INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMin`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES (${_same})")
file(RENAME ${_partial} ${OUTPUT})
