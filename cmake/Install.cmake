# `cmake --install build/release --prefix DIR` gives a tree that runs from any folder: the programs in bin/, which find
# their content in share/zq/content, and the desktop entry with its icon.
include(GNUInstallDirs)

install(TARGETS zq zq-standin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zq/content)
install(FILES cmake/desktop/zq.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES cmake/desktop/zq.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
