# Turn page.html into page.cpp, a C++ string of it: cmake -DPAGE=... -DOUTPUT=... -P embed_page.cmake
file(READ ${PAGE} text)
string(FIND "${text}" ")KSPAGE\"" clash)
if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${PAGE} holds the string's closing delimiter")
endif()
file(WRITE ${OUTPUT} "// Made from page.html at build time.\n#include \"web/page.h\"\n\nnamespace pc::web {\n\nconst char page_html[] = R\"KSPAGE(${text})KSPAGE\";\n\n} // namespace pc::web\n")
