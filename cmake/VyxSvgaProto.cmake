# The SVGA movie schema's generated code, a library of its own so that it stays outside the
# unity batches and out of our warnings (it is protoc's code, not ours). The platform and
# the fuzz build link it; tests that build movies include its header too. It is shared when
# the platform is: protobuf refuses a schema registered twice in one process.
function(vyx_svga_proto_library target)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/proto)
  file(MAKE_DIRECTORY ${out})
  add_library(${target} ${VYX_LIBRARY_KIND} ${PROJECT_SOURCE_DIR}/platform/kits/SvgaMovie.proto)
  protobuf_generate(TARGET ${target} LANGUAGE cpp APPEND_PATH PROTOC_OUT_DIR ${out})
  target_include_directories(${target} PUBLIC ${out})
  target_link_libraries(${target} PUBLIC protobuf::libprotobuf)
  target_compile_options(${target} PRIVATE -w)
endfunction()
