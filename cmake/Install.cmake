# `cmake --install build/release --prefix DIR` gives a tree that runs from any folder: the programs in bin/, which find
# their content in share/zq/content, and the desktop entry with its icon.
include(GNUInstallDirs)

install(TARGETS zq zq-standin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zq/content)
install(FILES cmake/desktop/zq.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# The entry names the program and the icon by their paths under the prefix given at install time, so that it starts the
# game from a prefix that is not on PATH, and shows its icon where no icon theme looks, once it is linked into
# ~/.local/share/applications.
install(CODE "set(ZQ_DESKTOP_TEMPLATE \"${CMAKE_CURRENT_SOURCE_DIR}/cmake/desktop/zq.desktop.in\")
set(ZQ_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
set(ZQ_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(CODE [[
set(ZQ_EXEC "${CMAKE_INSTALL_PREFIX}/${ZQ_BINDIR}/zq")
set(ZQ_ICON "${CMAKE_INSTALL_PREFIX}/${ZQ_DATADIR}/icons/hicolor/256x256/apps/zq.png")
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${ZQ_DATADIR}/applications/zq.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${ZQ_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
]])
