# krov_link_archive(<imported target> <archive file name>)
#
# Points an imported library found as a shared object at its static archive
# beside it, for every configuration the target names; when there is no such
# archive, the target keeps its shared object.
function(krov_link_archive target archive)
  get_target_property(shared ${target} IMPORTED_LOCATION)
  if(NOT shared)
    get_target_property(shared ${target} IMPORTED_LOCATION_RELEASE)
  endif()
  get_filename_component(folder "${shared}" DIRECTORY)
  set(path "${folder}/${archive}")
  if(NOT EXISTS "${path}")
    return()
  endif()
  set_property(TARGET ${target} PROPERTY IMPORTED_LOCATION "${path}")
  get_target_property(configs ${target} IMPORTED_CONFIGURATIONS)
  if(configs)
    foreach(config IN LISTS configs)
      set_property(TARGET ${target} PROPERTY IMPORTED_LOCATION_${config} "${path}")
    endforeach()
  endif()
  # A static libcrypto loads its engines and modules with dlopen and locks with threads.
  set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_LIBRARIES Threads::Threads ${CMAKE_DL_LIBS})
endfunction()
