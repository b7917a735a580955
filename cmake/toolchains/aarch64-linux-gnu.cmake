# Cross-builds 64-bit ARM (arm64) Linux programs, tested under qemu-aarch64 (linux-gnu-cross.cmake).
set(MEMENTO_CROSS_TRIPLET aarch64-linux-gnu)
set(MEMENTO_CROSS_PROCESSOR aarch64)
set(MEMENTO_CROSS_DEBIAN arm64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
