# 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu) and the arm64 packages of the libraries that
# the core links (libfmt-dev:arm64, zlib1g-dev:arm64, libssl-dev:arm64). Programs run under `qemu-aarch64 -L /`: the
# arm64 packages bring their own C library and loader, and the cross compiler's older loader in /usr/aarch64-linux-gnu
# hangs on the first thread it starts with that C library.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)

# pkg-config must describe the arm64 libraries, not the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
