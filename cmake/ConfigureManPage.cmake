# Fills the version into a man page translated by po4a:
#   cmake -DIN=page.in -DOUT=page -DPROJECT_VERSION=1.2.3 -P ConfigureManPage.cmake
configure_file(${IN} ${OUT} @ONLY)
